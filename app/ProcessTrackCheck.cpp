#include "app/ProcessTrackCheck.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

extern char** environ;

namespace dw {
namespace {

struct Child {
    pid_t pid = -1;
    int out = -1;
    std::string text;
    bool done = false;

    ~Child() {
        if (out >= 0) close(out);
        if (pid > 0 && !done) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }

    std::optional<std::string> Poll() {
        if (done) return FirstLine();
        char buf[4096];
        for (ssize_t n; out >= 0 && (n = read(out, buf, sizeof buf)) > 0;) text.append(buf, n);
        int status = 0;
        const pid_t r = pid > 0 ? waitpid(pid, &status, WNOHANG) : -1;
        if (r == 0) return std::nullopt;
        // Ended: whatever is left in the pipe is the rest of its output.
        for (ssize_t n; out >= 0 && (n = read(out, buf, sizeof buf)) > 0;) text.append(buf, n);
        done = true;
        return FirstLine();
    }

    std::string FirstLine() const { return text.substr(0, text.find('\n')); }
};

}  // namespace

TrackSession::CheckPoll StartProcessTrackCheck(const std::filesystem::path& program,
                                               const std::filesystem::path& file) {
    auto child = std::make_shared<Child>();
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        child->done = true;
        return [child] { return child->Poll(); };
    }
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    fcntl(pipeFds[0], F_SETFD, FD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The file is one argument, never read by a shell.
    const std::string self = program.string(), path = file.string();
    char* argv[] = {const_cast<char*>("dunewhirl"), const_cast<char*>("track"),
                    const_cast<char*>("check"), const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    child->out = pipeFds[0];
    if (rc != 0) child->done = true;
    else child->pid = pid;
    return [child] { return child->Poll(); };
}

}  // namespace dw
