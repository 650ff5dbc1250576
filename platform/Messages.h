#pragma once

#include <functional>
#include <string>

namespace platform {

// Shows a modal information message with an OK button through the installed handler; the
// default handler writes the text to standard error.
void ShowMessage(const std::string& text);
// Installs the handler for ShowMessage; an empty function restores the default.
void SetShowMessageHandler(std::function<void(const std::string&)> handler);

}  // namespace platform
