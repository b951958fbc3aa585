// Test helper: runs the built lobrix-cli as a separate process with arguments, standard
// input and extra environment, and collects its exit status and both outputs.
#pragma once

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts the program with fork and execve, its three standard streams connected to pipes. One poll
// loop feeds the input and drains both outputs until they close or the deadline passes, and then
// the child is reaped. Statuses 126 and 127 can also come from the child's own setup: a failed
// change of user or processor, and a failed exec.
extern char** environ;

namespace testsupport {

// The status also stays -1 when the pipes or the fork fail.
struct CliResult {
    int status = -1; // exit status; -1 when it did not exit normally (signal, timeout)
    std::string out, err;
};

struct CliRun {
    std::vector<std::string> args;
    std::string input;            // standard input
    std::vector<std::string> env; // NAME=value added to the test's environment
    bool asNobody = false;        // as root: run as user and group 65534
    bool oneCpu = false;          // allowed to run on one processor only
    std::string stdoutPath;       // standard output opened on this file (a device, a
                                  // terminal) instead of the pipe `out` is read from
    rlim_t fileSizeLimit = 0;     // RLIMIT_FSIZE in bytes, failing writes as a full disk
                                  // does (SIGXFSZ ignored); 0: none
    rlim_t addressSpaceLimit = 0; // RLIMIT_AS in bytes (allocations beyond it fail); 0: none
    int timeoutMs = 60000;
};

inline CliResult RunCli(const CliRun& run) {
    CliResult r;
    int in[2], out[2], err[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
        return r;
    std::vector<std::string> envText;
    for (char** e = environ; *e != nullptr; ++e)
        envText.emplace_back(*e);
    envText.insert(envText.end(), run.env.begin(), run.env.end());
    std::vector<char*> envp, argv;
    for (std::string& e : envText)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = run.args;
    args.insert(args.begin(), LOBRIX_CLI);
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], 0);
        if (run.stdoutPath.empty()) {
            ::dup2(out[1], 1);
        } else {
            const int fd = ::open(run.stdoutPath.c_str(), O_WRONLY | O_NOCTTY);
            if (fd < 0 || ::dup2(fd, 1) < 0) ::_exit(126);
        }
        ::dup2(err[1], 2);
        if (run.asNobody && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(126);
        if (run.fileSizeLimit > 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = run.fileSizeLimit;
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
        }
        if (run.addressSpaceLimit > 0) {
            rlimit limit{};
            ::getrlimit(RLIMIT_AS, &limit);
            limit.rlim_cur = run.addressSpaceLimit;
            if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
        }
        if (run.oneCpu) {
            cpu_set_t set;
            CPU_ZERO(&set);
            CPU_SET(static_cast<unsigned>(std::max(0, ::sched_getcpu())), &set);
            if (::sched_setaffinity(0, sizeof set, &set) != 0) ::_exit(126);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    if (pid < 0) {
        ::close(in[1]);
        ::close(out[0]);
        ::close(err[0]);
        return r;
    }
    // Feed and drain at once, so neither side waits on a full pipe.
    std::signal(SIGPIPE, SIG_IGN);
    ::fcntl(in[1], F_SETFL, O_NONBLOCK);
    std::size_t fed = 0;
    int inFd = in[1];
    if (run.input.empty()) {
        ::close(inFd);
        inFd = -1;
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(run.timeoutMs);
    int outFd = out[0], errFd = err[0];
    bool timedOut = false;
    while (outFd >= 0 || errFd >= 0) {
        pollfd p[3] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}, {inFd, POLLOUT, 0}};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        if (::poll(p, 3, static_cast<int>(left)) < 0 && errno != EINTR) break;
        char buf[65536];
        for (int i = 0; i < 2; ++i) {
            int& fd = i == 0 ? outFd : errFd;
            if (fd < 0 || (p[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0) {
                (i == 0 ? r.out : r.err).append(buf, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fd);
                fd = -1;
            }
        }
        if (inFd >= 0 && (p[2].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
            const ssize_t n = ::write(inFd, run.input.data() + fed, run.input.size() - fed);
            if (n > 0) fed += static_cast<std::size_t>(n);
            if ((n < 0 && errno != EAGAIN && errno != EINTR) || fed == run.input.size()) {
                ::close(inFd);
                inFd = -1;
            }
        }
    }
    if (inFd >= 0) ::close(inFd);
    if (outFd >= 0) ::close(outFd);
    if (errFd >= 0) ::close(errFd);
    if (timedOut) ::kill(pid, SIGKILL);
    int wstatus = 0;
    while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    if (!timedOut && WIFEXITED(wstatus)) r.status = WEXITSTATUS(wstatus);
    return r;
}

// Lets tests pass a braced argument list, with the defaults for everything else.
inline CliResult RunCli(std::vector<std::string> args) {
    CliRun run;
    run.args = std::move(args);
    return RunCli(run);
}

} // namespace testsupport
