#include "run_program.hpp"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace area_test {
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
run_result run_with_stdin(int stdin_fd, stdout_to where, Feed feed)
{
    const std::string out_path = temp_path("out");
    const std::string err_path = temp_path("err");
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        const int err = open(err_path.c_str(), O_WRONLY | O_TRUNC);
        if (stdin_fd < 0 || err < 0 || dup2(stdin_fd, 0) < 0 || dup2(err, 2) < 0)
            _exit(127);
        if (where == stdout_to::closed) {
            close(1);
        } else {
            const int out = open(where == stdout_to::full_device ? "/dev/full" : out_path.c_str(), O_WRONLY | O_TRUNC);
            if (out < 0 || dup2(out, 1) < 0)
                _exit(127);
        }
        execl(AREA_EXECUTABLE, "area", static_cast<char*>(nullptr));
        _exit(127);
    }
    feed();
    int wait_status = 0;
    rusage usage{};
    wait4(child, &wait_status, 0, &usage);
    run_result result;
    result.out = slurp(out_path);
    result.err = slurp(err_path);
    result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
    result.peak_kib = usage.ru_maxrss;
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
    const std::string in_path = temp_path("in");
    {
        std::ofstream file(in_path, std::ios::binary);
        file.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    const int in = open(stdin_path != nullptr ? stdin_path : in_path.c_str(), O_RDONLY);
    auto result = run_with_stdin(in, where, [] {});
    close(in);
    std::remove(in_path.c_str());
    return result;
}

run_result run_program_streamed(std::string_view head, char fill, std::size_t count, std::string_view tail)
{
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0)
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

} // namespace area_test
