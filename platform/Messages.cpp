#include "platform/Messages.h"

#include <iostream>
#include <utility>

namespace platform {

namespace {

std::function<void(const std::string&)>& MessageHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

std::function<void()>& ProcessHandler() {
    static std::function<void()> handler;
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

void ProcessMessages() {
    if (const auto& handler = ProcessHandler()) {
        handler();
    }
}

void SetProcessMessagesHandler(std::function<void()> handler) {
    ProcessHandler() = std::move(handler);
}

}  // namespace platform
