#include "dialogue.hpp"
#include "stream.hpp"

int main()
{
    area::system::open_standard_streams();
    area::output out(area::system::standard_output);
    area::output errors(area::system::standard_error);
    area::input in(area::system::standard_input, out);
    return area::run(in, out, errors);
}
