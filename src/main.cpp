#include <unistd.h>

#include "dialogue.hpp"

int main()
{
    area::output out(STDOUT_FILENO);
    area::output errors(STDERR_FILENO);
    area::input in(STDIN_FILENO, out);
    return area::run(in, out, errors);
}
