// binding_text.h -- a binding's value as the settings file shows it, for the input tests
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "input/bindings.h"

inline std::string binding(const char* name) {
    char value[64] = "";
    EXPECT_TRUE(format_binding(name, value, sizeof value)) << name;
    return value;
}
