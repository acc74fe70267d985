// Shared set-up of the translator tests: a fresh Croatian first pass for
// every test, and a helper that translates one line.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "driver/run.h"
#include "inline/engine.h"
#include "output/fonts.h"
#include "state/options.h"

class TranslatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_all_state();
        copy_fixed(lang_S, "\\lang1050");
        set_pass_fonts();
        Pass_int = 1;
    }
    void TearDown() override { reset_all_state(); }

    // The line as the translator gives it back.
    static std::string tr(std::string line) {
        slovix(line);
        return line;
    }
};

// An input line and the translation it must give.
struct LineCase {
    const char* in;
    std::string want;
};
