#include <string_view>

#include "dialogue.hpp"
#include "number.hpp"

namespace area {
namespace {

constexpr std::string_view menu = "Enter\n"
                                  "1 to find area of Triangle\n"
                                  "2 for finding area of square\n"
                                  "3 for finding area of Rectangle\n"
                                  "4 for finding area of circle";

void write_error(output& errors, std::string_view message, std::string_view detail)
{
    errors.write("area: ");
    errors.write(message);
    errors.write(detail);
    errors.write("\n");
}

} // namespace

int report_unreadable(const input& in, output& out, output& errors, std::string_view expected)
{
    out.flush();
    if (in.error() != 0)
        write_error(errors, "read error: ", system::error_text(in.error()));
    else
        write_error(errors, "expected a number for the ", expected);
    return status_failed;
}

int run(input& in, output& out, output& errors)
{
    out.write_line(menu);
    const auto choice = read_int(in);
    int status = status_ok;
    if (choice && *choice >= 1 && *choice <= 4)
        status = run_figure(*choice, in, out, errors);
    else if (in.error() != 0)
        status = report_unreadable(in, out, errors, "choice");
    else
        out.write("Plase enter 1 to 4");

    if (!out.flush()) {
        write_error(errors, "write error: ", system::error_text(out.error()));
        status = status_failed;
    }
    errors.flush();
    return status;
}

} // namespace area
