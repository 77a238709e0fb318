/*
 * Computes the value of a formula tree by recursion, each node combining the results of its
 * children, and copies such trees. Failure starts at a division by zero and travels up in the ok
 * flag, without an exception. Other results outside the real numbers, such as the logarithm of -1,
 * stay ok and travel on as NaN or infinity. Operand order matters, because an operand that is
 * skipped draws no random numbers.
 */
#include "FormulaNode.h"

#include "Random.h"

#include <algorithm>
#include <cmath>

namespace {

using Kind = FormulaNode::Kind;
using Result = FormulaNode::Result;

// rand as a float in [0, 1): rounding R / 2^31 to the nearest float could give 1.
float randomUnit() {
    // The largest float below 1, which is 1 - 2^-24. Without the cap, R = 2^31 - 1 would round up
    // to 1.
    constexpr float belowOne = 0x1.fffffep-1f;
    return std::min(static_cast<float>(Random::next() * Random::kInverse31), belowOne);
}

// A child's value; variables and numbers, the most common operands, are read without a call.
inline Result operand(const FormulaNode& child, const float* values) noexcept {
    if (child.kind == Kind::variable)
        return {values[child.index], true};
    if (child.kind == Kind::number)
        return {child.value, true};
    return child.evaluate(values);
}

constexpr Result failed{0.0f, false};

} // namespace

Result FormulaNode::evaluate(const float* values) const noexcept {
    Result a;
    Result b;
    switch (kind) {
    case Kind::variable:
        return {values[index], true};
    case Kind::number:
        return {value, true};
    case Kind::random:
        return {randomUnit(), true};
    case Kind::add:
        if (!(a = operand(*left, values)).ok)
            return failed;
        b = operand(*right, values);
        // If b failed, its value still enters the sum, but ok is false and the caller must ignore
        // the value.
        return {a.value + b.value, b.ok};
    case Kind::subtract:
        if (!(a = operand(*left, values)).ok)
            return failed;
        b = operand(*right, values);
        return {a.value - b.value, b.ok};
    case Kind::multiply:
        // A zero on the left settles the product without evaluating the right: 0 * (1 / 0) is 0,
        // while (1 / 0) * 0 fails.
        if (!(a = operand(*left, values)).ok || a.value == 0.0f)
            return {0.0f, a.ok};
        b = operand(*right, values);
        return {a.value * b.value, b.ok};
    case Kind::divide:
        // The divisor goes first, so a zero one, -0 included, fails before the numerator is
        // evaluated.
        if (!(b = operand(*right, values)).ok || b.value == 0.0f)
            return failed;
        a = operand(*left, values);
        return {a.value / b.value, a.ok};
    case Kind::less:
        if (!(a = operand(*left, values)).ok)
            return failed;
        b = operand(*right, values);
        return {a.value < b.value ? 1.0f : 0.0f, b.ok};
    case Kind::test:
        // Gives the left value unless it is zero, then the right: 3 and 5 give 3, 0 and 5 give 5.
        // A failed left is returned as it is.
        if (!(a = operand(*left, values)).ok || a.value != 0.0f)
            return a;
        return operand(*right, values);
    case Kind::atan2:
        if (!(a = operand(*left, values)).ok)
            return failed;
        b = operand(*right, values);
        return {::atan2f(a.value, b.value), b.ok};
    case Kind::pow:
        if (!(a = operand(*left, values)).ok)
            return failed;
        b = operand(*right, values);
        return {::powf(a.value, b.value), b.ok};
    case Kind::abs:
        a = operand(*left, values);
        return {::fabsf(a.value), a.ok};
    case Kind::sin:
        a = operand(*left, values);
        return {::sinf(a.value), a.ok};
    case Kind::cos:
        a = operand(*left, values);
        return {::cosf(a.value), a.ok};
    case Kind::tan:
        a = operand(*left, values);
        return {::tanf(a.value), a.ok};
    case Kind::atan:
        a = operand(*left, values);
        return {::atanf(a.value), a.ok};
    case Kind::ln:
        a = operand(*left, values);
        return {::logf(a.value), a.ok};
    case Kind::sign:
        a = operand(*left, values);
        // Zero counts as positive, so the result is never 0; NaN fails the comparison and gives
        // -1.
        return {a.value >= 0.0f ? 1.0f : -1.0f, a.ok};
    case Kind::square:
        a = operand(*left, values);
        return {a.value * a.value, a.ok};
    case Kind::sqrt:
        a = operand(*left, values);
        return {::sqrtf(a.value), a.ok};
    }
    return failed;
}
std::unique_ptr<FormulaNode> FormulaNode::clone() const {
    // Children are cloned in turn, so the copy owns its whole subtree.
    auto copy = std::make_unique<FormulaNode>(kind);
    copy->value = value;
    copy->index = index;
    copy->next = next;
    if (left)
        copy->left = left->clone();
    if (right)
        copy->right = right->clone();
    return copy;
}
