#include "run_program.hpp"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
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

} // namespace

run_result run_program(std::string_view input, stdout_to where, const char* stdin_path)
{
    const std::string in_path = temp_path("in");
    const std::string out_path = temp_path("out");
    const std::string err_path = temp_path("err");
    {
        std::ofstream file(in_path, std::ios::binary);
        file.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        const int in = open(stdin_path != nullptr ? stdin_path : in_path.c_str(), O_RDONLY);
        const int err = open(err_path.c_str(), O_WRONLY | O_TRUNC);
        if (in < 0 || err < 0 || dup2(in, 0) < 0 || dup2(err, 2) < 0)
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
    int wait_status = 0;
    waitpid(child, &wait_status, 0);
    run_result result;
    result.out = slurp(out_path);
    result.err = slurp(err_path);
    result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
    for (const auto& path : {in_path, out_path, err_path})
        std::remove(path.c_str());
    return result;
}

} // namespace area_test
