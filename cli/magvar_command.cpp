// trwk magvar: the simulator's magnetic variation at a position.
#include <cmath>
#include <ostream>
#include <vector>

#include "cli/bgl_commands.h"
#include "cli/cli.h"
#include "lib/bgl/magvar.h"
#include "lib/editor/number_locale.h"
#include "lib/editor/text_forms.h"

namespace trwk::cli {
namespace {

const NumberLocale kPointLocale{"."};

}  // namespace

// Degrees of a coordinate written as a number or as the editor's text; NaN for neither.
double ParseCoordinate(std::string_view text, bool latitude)
{
    double degrees = ParseNumber(text, kPointLocale);
    for (bool useSeconds : {false, true})
        if (std::isnan(degrees))
            degrees = latitude ? ParseLatitude(text, useSeconds, kPointLocale)
                               : ParseLongitude(text, useSeconds, kPointLocale);
    return degrees;
}

int RunMagvar(std::span<const std::string_view> allArgs, std::ostream& out, std::ostream& err)
{
    // The command has no options: a "--" before its words is passed over (a latitude such as
    // -45.5 is a number already).
    std::vector<std::string_view> args(allArgs.begin(), allArgs.end());
    if (!args.empty() && args[0] == "--") args.erase(args.begin());
    if (args.size() != 3) {
        PrintUsage(err, "magvar");
        return kExitUsage;
    }
    const double latitude = ParseCoordinate(args[1], true);
    const double longitude = ParseCoordinate(args[2], false);
    if (!(latitude >= -90 && latitude <= 90) || !(longitude >= -180 && longitude <= 180)) {
        err << "trwk magvar: the position must be a latitude from -90 to 90 and a longitude "
               "from -180 to 180\n";
        PrintUsage(err, "magvar");
        return kExitUsage;
    }
    const auto magVar = LookupMagVar(std::string(args[0]), latitude, longitude);
    if (!magVar) {
        err << "trwk magvar: no magnetic variation found in " << args[0] << '\n';
        return kExitFailed;
    }
    out << FormatMagVar(*magVar, kPointLocale) << '\n';
    return kExitOk;
}

}  // namespace trwk::cli
