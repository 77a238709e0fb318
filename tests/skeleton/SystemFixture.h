/*
 * Base fixture for tests that change the globals systemType and systemFormulas: a test may call
 * useFormulas freely, since TearDown undoes the change even after a failed assertion.
 */
#pragma once

#include "Random.h"
#include "SystemFormulas.h"
#include "SystemType.h"

#include <gtest/gtest.h>

#include <optional>

// Restores the program-wide system type and formulas after each test; starts linear and seeded.
class SystemFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedType = systemType;
        savedFormulas.emplace(systemFormulas);
        systemType = SystemType::linear;
        Random::seed(20240601);
    }
    void TearDown() override {
        systemType = savedType;
        systemFormulas = *savedFormulas;
    }

    static void useFormulas(const char* nextX, const char* nextY) {
        systemType = SystemType::formula;
        systemFormulas = FormulaMap(nextX, nextY, systemVariables);
    }

private:
    SystemType savedType = SystemType::linear;
    // Empty until SetUp copies the global in, so FormulaMap needs no default constructor.
    std::optional<FormulaMap> savedFormulas;
};
