#include "dialogue.hpp"
#include "stream.hpp"

int main(int argc, char** argv)
{
    area::platform::open_standard_streams();
    area::output out(area::platform::standard_output);
    area::output errors(area::platform::standard_error);
    area::input in(area::platform::standard_input, out);
    const int status = area::run_command(argc, argv, in, out, errors);
    area::platform::before_exit();
    return status;
}
