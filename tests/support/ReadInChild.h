#pragma once

// Reading a diagram file in a child process, so that a reader that blocks or crashes fails one
// case instead of ending the run.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/DiagramFile.h"

namespace pddata_test {

// The refusal of reading `path` in a child process given `seconds` before it is killed ("taken"
// when the file is read, "killed by signal n" when it is killed); `user`, when not negative, is
// the user id the child reads as.
inline std::string RefusalInChild(const std::filesystem::path& path, unsigned seconds,
                                  int user = -1) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ::alarm(seconds);
        std::string message = "taken";
        if (user >= 0 && ::setresuid(user, user, user) != 0) {
            message = "cannot change user";
        } else {
            try {
                pddata::ReadDiagramFile(path);
            } catch (const pddata::EDataFile& error) {
                message = error.what();
            }
        }
        const ssize_t written = ::write(channel[1], message.data(), message.size());
        ::_exit(written == static_cast<ssize_t>(message.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    std::string message;
    char buffer[4096];
    for (ssize_t count; (count = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
        message.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
        return "killed by signal " + std::to_string(WTERMSIG(status));
    }
    return message;
}

}  // namespace pddata_test
