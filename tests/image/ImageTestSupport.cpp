/*
 * Keeps image tests apart: the global settings they may change are put back after each test, and
 * each gets its own temporary directory. The free functions let tests look at written files,
 * command output and descriptors.
 */
#include "ImageTestSupport.h"

#include "Image.h"
#include "ProbaTable.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

void ImageSettingsTest::SetUp() {
    savedMap_ = colorMap;
    savedLog_ = probaTable.logProbaHitMax;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Names of parameterised tests contain slashes, which would turn into subdirectories.
    for (char& c : name)
        if (c == '/')
            c = '_';
    directory_ = (std::filesystem::temp_directory_path() / ("torva-image-" + name)).string();
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);
}

void ImageSettingsTest::TearDown() {
    ImageGray::setBlackBackground(true);
    ImageGray::transparency = Transparency::none;
    colorMap = savedMap_;
    // The map was assigned directly, so Image has to be told of the change.
    Image::colorMapChanged();
    probaTable.setLogProbaHitMax(savedLog_);
    DrawTarget::install(nullptr);
    ProgressSink::install(nullptr);
    std::filesystem::remove_all(directory_);
}

std::string ImageSettingsTest::tempPath(const std::string& name) const {
    return directory_ + "/" + name;
}

// A file that cannot be opened gives an empty vector.
std::vector<unsigned char> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string commandOutput(const std::string& command) {
    // The deleter runs pclose on leaving the function; after a failed popen the pointer is null
    // and the deleter is not called.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    if (!pipe)
        return output;
    std::array<char, 256> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get()))
        output.append(buffer.data(), n);
    return output;
}

bool descriptorClosed(int descriptor) {
    // The answer holds only until the number is given to a newly opened file.
    return fcntl(descriptor, F_GETFD) == -1 && errno == EBADF;
}
