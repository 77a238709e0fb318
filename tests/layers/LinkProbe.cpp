// A program that only links a layer, so that its dynamic section lists what the layer names.
int main() {
    return 0;
}
