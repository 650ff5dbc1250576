/*
 * Keeps one process-wide message handler in a function-local static. ShowMessage calls it when one
 * is set, and otherwise writes the text and a newline to standard error.
 */
#include "platform/Messages.h"

#include <iostream>
#include <utility>

namespace platform {

namespace {

std::function<void(const std::string&)>& MessageHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

}  // namespace

void ShowMessage(const std::string& text) {
    if (const auto& handler = MessageHandler()) {
        handler(text);
    } else {
        std::cerr << text << '\n';
    }
}

void SetShowMessageHandler(std::function<void(const std::string&)> handler) {
    MessageHandler() = std::move(handler);
}

}  // namespace platform
