// SPDX-FileCopyrightText: 2026 The area developers
// SPDX-License-Identifier: MIT
#include "run_program.hpp"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace area_test {

namespace {

// The command that starts the program tested, from AREA_TEST_COMMAND: its
// words separated by "|", the emulator's first when there is one, the program
// last ("qemu-aarch64|-L|/usr/aarch64-linux-gnu|build/aarch64/area"). One
// build of the tests so checks every build of the program, on any machine
// an emulator runs.
const std::vector<std::string>& command_words()
{
    static const std::vector<std::string> words = [] {
        const char* command = std::getenv("AREA_TEST_COMMAND");
        if (command == nullptr || *command == '\0')
            throw std::runtime_error("AREA_TEST_COMMAND names no program: set it to the program tested, after "
                                     "its emulator's words, each followed by |");
        std::vector<std::string> split;
        const std::string_view text = command;
        for (std::size_t start = 0; start <= text.size();) {
            const std::size_t end = std::min(text.find('|', start), text.size());
            split.emplace_back(text.substr(start, end - start));
            start = end + 1;
        }
        return split;
    }();
    return words;
}

} // namespace

bool under_emulator() { return command_words().size() > 1; }

bool program_on_windows() { return command_words().back().ends_with(".exe"); }

bool program_on_wasi() { return command_words().back().ends_with(".wasm"); }

namespace {

// The command that starts the program, with these arguments.
std::vector<std::string> program_command(const std::vector<std::string>& arguments = {})
{
    std::vector<std::string> words = command_words();
    words.insert(words.end(), arguments.begin(), arguments.end());
    return words;
}

std::vector<char*> argv_of(std::vector<std::string>& words)
{
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    return argv;
}

} // namespace

pid_t start_program(const posix_spawn_file_actions_t* actions, const posix_spawnattr_t* attributes,
    const std::vector<std::string>& arguments)
{
    auto words = program_command(arguments);
    const auto argv = argv_of(words);
    pid_t child = -1;
    const int error = posix_spawnp(&child, argv[0], actions, attributes, argv.data(), environ);
    if (error != 0)
        throw std::runtime_error(std::string("cannot start ") + argv[0] + ": " + std::strerror(error));
    return child;
}

namespace {

std::string temp_path(const char* role)
{
    const char* dir = std::getenv("TMPDIR");
    std::string pattern = std::string(dir != nullptr ? dir : "/tmp") + "/area-" + role + "-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        throw std::runtime_error("mkstemp failed");
    close(fd);
    return pattern;
}

std::string slurp(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Starts the program with `stdin_fd` as its standard input; `feed` runs in
// this process while it runs.
template <class Feed>
run_result run_with_stdin(int stdin_fd, stdout_to where, Feed feed, const std::vector<std::string>& arguments = {})
{
    const std::string out_path = temp_path("out");
    const std::string err_path = temp_path("err");
    const std::string peak_path = temp_path("peak");
    if (stdin_fd < 0)
        throw std::runtime_error("no standard input for the program");
    const char* out_target = where == stdout_to::full_device ? "/dev/full" : out_path.c_str();
    int readerless_pipe[2] = {-1, -1};
    if (where == stdout_to::pipe_without_reader) {
        if (pipe2(readerless_pipe, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        close(readerless_pipe[0]);
    }
    pid_t child = -1;
    if (under_emulator()) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, stdin_fd, 0);
        posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_TRUNC, 0);
        if (where == stdout_to::closed && program_on_windows())
            // Wine's loader opens its own files at the lowest free descriptor
            // while it starts, so a closed descriptor 1 can reach the program
            // as whatever Wine had open there at that moment. One open for
            // reading alone fails every write as a closed one does (EBADF).
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_RDONLY, 0);
        else if (where == stdout_to::closed)
            posix_spawn_file_actions_addclose(&actions, 1);
        else if (where == stdout_to::pipe_without_reader)
            posix_spawn_file_actions_adddup2(&actions, readerless_pipe[1], 1);
        else
            posix_spawn_file_actions_addopen(&actions, 1, out_target, O_WRONLY | O_TRUNC, 0);
        // The program gets SIGPIPE's default action whatever this process
        // (or whoever started it) does with the signal.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t default_signals;
        sigemptyset(&default_signals);
        sigaddset(&default_signals, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes, &default_signals);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        child = start_program(&actions, &attributes, arguments);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    } else {
        // Natively, through peak_memory (tests/peak_memory.cpp), which
        // measures the program's own peak; the peak wait4 reports here would
        // be this test's whenever the test is the larger.
        auto words = program_command(arguments);
        words.insert(words.begin(), {AREA_PEAK_MEMORY, peak_path});
        const auto argv = argv_of(words);
        child = fork();
        if (child < 0)
            throw std::runtime_error("fork failed");
        if (child == 0) {
            const int err = open(err_path.c_str(), O_WRONLY | O_TRUNC);
            if (err < 0 || dup2(stdin_fd, 0) < 0 || dup2(err, 2) < 0)
                _exit(127);
            std::signal(SIGPIPE, SIG_DFL);
            if (where == stdout_to::closed) {
                close(1);
            } else if (where == stdout_to::pipe_without_reader) {
                if (dup2(readerless_pipe[1], 1) < 0)
                    _exit(127);
            } else {
                const int out = open(out_target, O_WRONLY | O_TRUNC);
                if (out < 0 || dup2(out, 1) < 0)
                    _exit(127);
            }
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    if (readerless_pipe[1] >= 0)
        close(readerless_pipe[1]);
    feed();
    int wait_status = 0;
    rusage usage{};
    wait4(child, &wait_status, 0, &usage);
    run_result result;
    result.out = slurp(out_path);
    result.err = slurp(err_path);
    result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
    if (under_emulator())
        result.peak_kib = usage.ru_maxrss;
    else if (!(std::ifstream(peak_path) >> result.peak_kib))
        result.peak_kib = -1;
    std::remove(peak_path.c_str());
    std::remove(out_path.c_str());
    std::remove(err_path.c_str());
    return result;
}

bool write_all(int fd, const char* data, std::size_t size)
{
    while (size != 0) {
        const ssize_t written = write(fd, data, size);
        if (written <= 0)
            return false; // the program stopped reading
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

run_result run_program(std::string_view input, stdout_to where, const char* stdin_path)
{
    return run_program_with_arguments({}, input, where, stdin_path);
}

run_result run_program_with_arguments(
    const std::vector<std::string>& arguments, std::string_view input, stdout_to where, const char* stdin_path)
{
    const std::string in_path = temp_path("in");
    {
        std::ofstream file(in_path, std::ios::binary);
        file.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    const int in = open(stdin_path != nullptr ? stdin_path : in_path.c_str(), O_RDONLY);
    auto result = run_with_stdin(
        in, where, [] {}, arguments);
    close(in);
    std::remove(in_path.c_str());
    return result;
}

run_result run_program_streamed(std::string_view head, char fill, std::size_t count, std::string_view tail)
{
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) // the program must not hold the writing end
        throw std::runtime_error("pipe failed");
    std::signal(SIGPIPE, SIG_IGN);
    auto result = run_with_stdin(pipe_fds[0], stdout_to::file, [&] {
        close(pipe_fds[0]);
        const std::string chunk(1 << 20, fill);
        bool open = write_all(pipe_fds[1], head.data(), head.size());
        for (std::size_t left = count; open && left != 0;) {
            const std::size_t size = std::min(left, chunk.size());
            open = write_all(pipe_fds[1], chunk.data(), size);
            left -= size;
        }
        if (open)
            write_all(pipe_fds[1], tail.data(), tail.size());
        close(pipe_fds[1]);
    });
    return result;
}

run_result run_program_one_byte_per_read(std::string_view input)
{
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    std::signal(SIGPIPE, SIG_IGN);
    return run_with_stdin(pipe_fds[0], stdout_to::file, [&] {
        close(pipe_fds[0]);
        for (const char byte : input) {
            if (!write_all(pipe_fds[1], &byte, 1))
                break;
            // Until the pipe is empty again, or its reader has gone, for ten
            // seconds at most.
            for (int waits = 0; waits < 50'000; ++waits) {
                int unread = 0;
                pollfd writer{pipe_fds[1], POLLOUT, 0};
                if (ioctl(pipe_fds[1], FIONREAD, &unread) != 0 || unread == 0 || poll(&writer, 1, 0) < 0
                    || (writer.revents & POLLERR) != 0)
                    break;
                usleep(200);
            }
        }
        close(pipe_fds[1]);
    });
}

} // namespace area_test
