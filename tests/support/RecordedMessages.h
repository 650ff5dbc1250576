#pragma once

// A fixture that records every message a control shows, with '.' as the decimal separator so
// that the messages' numbers read the same in every locale.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Format.h"
#include "platform/Messages.h"

namespace pd_test {

class RecordedMessages : public ::testing::Test {
  protected:
    void SetUp() override {
        savedSettings_ = platform::FormatSettings();
        platform::FormatSettings().DecimalSeparator = '.';
        platform::SetShowMessageHandler(
            [this](const std::string& text) { messages.push_back(text); });
    }
    void TearDown() override {
        platform::SetShowMessageHandler({});
        platform::FormatSettings() = savedSettings_;
    }

    std::vector<std::string> messages;

  private:
    platform::TFormatSettings savedSettings_;
};

}  // namespace pd_test
