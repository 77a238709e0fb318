/*
 * Turns prefix-notation text into a tree of nodes by recursive descent. The constructor splits
 * both texts into views, so the characters behind them must outlive the parser. parseAt consumes
 * one subtree and leaves in the node's next the index of the token after it, which tells the
 * caller where a right operand starts and tells parseWhole whether tokens are left over. When a
 * FormulaError is thrown, the unique_ptr links free the partly built tree.
 */
#include "FormulaParser.h"

#include "FormulaError.h"
#include "Numbers.h"

#include <string>

namespace {

using Kind = FormulaNode::Kind;

struct Operation {
    std::string_view name;
    Kind kind;
    int operands;
};

constexpr Operation operations[] = {
    {"+", Kind::add, 2},         {"-", Kind::subtract, 2}, {"*", Kind::multiply, 2},
    {"/", Kind::divide, 2},      {"<", Kind::less, 2},     {"test", Kind::test, 2},
    {"atan2", Kind::atan2, 2},   {"pow", Kind::pow, 2},    {"abs", Kind::abs, 1},
    {"sin", Kind::sin, 1},       {"cos", Kind::cos, 1},    {"tan", Kind::tan, 1},
    {"atan", Kind::atan, 1},     {"ln", Kind::ln, 1},      {"sign", Kind::sign, 1},
    {"square", Kind::square, 1}, {"sqrt", Kind::sqrt, 1},
};

const Operation* findOperation(std::string_view token) {
    for (const Operation& operation : operations)
        if (operation.name == token)
            return &operation;
    return nullptr;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// token must not be empty, which tokens() guarantees. "-3" is a number, while "-x" and ".5" are
// not and go on to the variable lookup.
bool isNumber(std::string_view token) {
    return isDigit(token[0]) || (token[0] == '-' && token.size() > 1 && isDigit(token[1]));
}

} // namespace

FormulaParser::FormulaParser(std::string_view text, std::string_view variables)
    : textTokens(tokens(text)), variableNames(tokens(variables)) {}

std::vector<std::string_view> FormulaParser::tokens(std::string_view text) {
    std::vector<std::string_view> result;
    std::size_t position = 0;
    // Runs of spaces yield no empty tokens, and a tab stays inside its token.
    while ((position = text.find_first_not_of(' ', position)) != std::string_view::npos) {
        std::size_t end = text.find(' ', position);
        if (end == std::string_view::npos)
            end = text.size();
        result.push_back(text.substr(position, end - position));
        position = end;
    }
    return result;
}

// A number token reads only its leading number, so "3<nbFunction>9" parses as 3; saved in a
// skeleton file, its tag would be found before the file's own.
std::unique_ptr<FormulaNode> FormulaParser::parseWhole() const {
    std::unique_ptr<FormulaNode> root = parse();
    // For "+ x 1 2" the root's next is 3, so token 3, the "2", is reported.
    if (root->next < textTokens.size())
        throw FormulaError("token \"" + std::string(textTokens[root->next]) +
                           "\" follows the complete expression");
    for (std::string_view token : textTokens)
        if (token != "<" && token.find_first_of("<>") != std::string_view::npos)
            throw FormulaError("token \"" + std::string(token) +
                               "\" holds a \"<\" or \">\" of the file's tags");
    return root;
}

std::unique_ptr<FormulaNode> FormulaParser::parseAt(std::size_t position, int depth) const {
    // The root has depth 1, so level 1000 is accepted and level 1001 refused before it recurses
    // further.
    if (depth > maxDepth)
        throw FormulaError("formula nested more than " + std::to_string(maxDepth) + " levels deep");
    // Reached for an empty text and for an operation short of operands: "+ x" asks for token 2 of
    // 2.
    if (position >= textTokens.size())
        throw FormulaError("tokens are missing");
    std::string_view token = textTokens[position];
    // Operations are looked up before leaves, so a variable that shares an operation's name is
    // never found.
    const Operation* operation = findOperation(token);
    if (!operation) {
        auto node = leaf(token);
        node->next = position + 1;
        return node;
    }
    auto node = std::make_unique<FormulaNode>(operation->kind);
    node->left = parseAt(position + 1, depth + 1);
    // In "- * x 2 y" the product ends with next 4, which is where the right operand y is read.
    node->next = node->left->next;
    if (operation->operands == 2) {
        node->right = parseAt(node->next, depth + 1);
        node->next = node->right->next;
    }
    return node;
}

std::unique_ptr<FormulaNode> FormulaParser::leaf(std::string_view token) const {
    if (token == "rand")
        return std::make_unique<FormulaNode>(Kind::random);
    if (isNumber(token)) {
        auto node = std::make_unique<FormulaNode>(Kind::number);
        node->value = static_cast<float>(numbers::leadingDouble(token));
        return node;
    }
    // With duplicate names the first one wins.
    for (std::size_t i = 0; i < variableNames.size(); ++i) {
        if (variableNames[i] == token) {
            auto node = std::make_unique<FormulaNode>(Kind::variable);
            node->index = static_cast<int>(i);
            return node;
        }
    }
    throw FormulaError("token \"" + std::string(token) +
                       "\" is neither a parameter nor an operation");
}
