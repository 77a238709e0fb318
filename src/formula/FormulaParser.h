#pragma once

#include "FormulaNode.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Builds the tree of a prefix-notation formula, one token per node. Throws FormulaError.
class FormulaParser {
public:
    // Deeper nesting is refused, so that neither parsing nor evaluation can exhaust the stack.
    static constexpr int maxDepth = 1000;

    FormulaParser(std::string_view text, std::string_view variables);

    // The tree of the first complete expression; tokens after it are ignored.
    std::unique_ptr<FormulaNode> parse() const { return parseAt(0, 1); }

    // The tree of the whole text, as the user types it: a token after the complete expression
    // is an error, and so is a token holding the tag marks of the files it is saved in.
    std::unique_ptr<FormulaNode> parseWhole() const;

    // The text split at space characters only.
    static std::vector<std::string_view> tokens(std::string_view text);

private:
    std::unique_ptr<FormulaNode> parseAt(std::size_t position, int depth) const;
    std::unique_ptr<FormulaNode> leaf(std::string_view token) const;

    std::vector<std::string_view> textTokens;
    std::vector<std::string_view> variableNames;
};
