// Runs the built program as a separate process with the given standard input
// and collects what it writes and its exit status.
#pragma once

#include <string>
#include <string_view>

namespace area_test {

// Where the program's standard output goes.
enum class stdout_to { file, full_device, closed };

struct run_result {
    std::string out;
    std::string err;
    int status = -1; // exit status, or 128 + signal number
};

// `input` is written to a file that becomes standard input; `stdin_path`,
// when given, is opened instead.
run_result run_program(std::string_view input, stdout_to where = stdout_to::file,
                       const char* stdin_path = nullptr);

} // namespace area_test
