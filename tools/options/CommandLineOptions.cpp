/*
 * Splits a tool's arguments into name and value entries, lets the tool claim each one it knows
 * through getSwitch, getText, getInteger, getNumber and takeOperands, and records each problem in
 * faults as it goes. A claim marks every entry of that name as used and notes a fault for each
 * repeat. The numeric reads go through getText and then a strict parser that turns down leading
 * spaces, a '+', trailing text and values out of range. All reads must come before endWithUsage,
 * which decides in this order: help first, then the first recorded fault, then the first argument
 * that no read claimed.
 */
#include "tools/options/CommandLineOptions.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <sstream>

namespace
{
// Describes the accepted range for a fault message. A maximum equal to the type's largest value
// reads as open-ended: minimum 1 with INT_MAX gives "from 1 up", while 0 and 127 gives "from 0 to
// 127".
template <typename Number>
std::string rangeText (Number minimum, Number maximum)
{
    std::ostringstream text;
    text << "from " << minimum;

    if (maximum == std::numeric_limits<Number>::max())
        text << " up";
    else
        text << " to " << maximum;

    return text.str();
}
} // namespace

CommandLineOptions::CommandLineOptions (const std::vector<std::string>& givenArguments)
{
    for (const auto& argument : givenArguments)
    {
        const auto equals = argument.find ('=');

        // Only arguments that start with "--" are split, and only at the first '='. So
        // "--rate=44100" becomes name "--rate" with value "44100", and "--a=b=c" gets the value
        // "b=c". Anything else, such as "-x=1" or "file=a", is kept whole as its name with no
        // value.
        if (argument.rfind ("--", 0) == 0 && equals != std::string::npos)
            arguments.push_back ({ argument.substr (0, equals), argument.substr (equals + 1) });
        else
            arguments.push_back ({ argument, std::nullopt });
    }
}

// Skips argv[0], the program's name; std::min keeps an argc of 0 from running past argv and gives
// an empty list.
CommandLineOptions::CommandLineOptions (int argc, const char* const* argv)
    : CommandLineOptions (std::vector<std::string> (argv + std::min (argc, 1), argv + argc))
{
}

bool CommandLineOptions::wantsHelp() const
{
    return std::any_of (arguments.begin(), arguments.end(), [] (const Argument& argument)
    {
        // A "--help=x" carries a value and so is not a help request; unless something claims it,
        // it is reported as an unknown option.
        return ! argument.value && (argument.name == "--help" || argument.name == "-h");
    });
}

CommandLineOptions::Argument* CommandLineOptions::claim (const std::string& name)
{
    Argument* found = nullptr;

    for (auto& argument : arguments)
    {
        if (argument.name != name)
            continue;

        // Each match is marked claimed, repeats included, so a repeat yields its own duplicate
        // fault and is not reported again as unclaimed. The first occurrence is the one returned.
        argument.claimed = true;

        if (found != nullptr)
            refuse (name + " is given more than once");
        else
            found = &argument;
    }

    return found;
}

std::vector<std::string> CommandLineOptions::takeOperands()
{
    std::vector<std::string> operands;

    for (auto& argument : arguments)
    {
        // Anything beginning with '-' is left to the option reads, a lone "-" included. Every
        // other argument is an operand, even one that contains '='.
        if (argument.name.rfind ("-", 0) == 0)
            continue;

        operands.push_back (argument.name);
        argument.claimed = true;
    }

    return operands;
}

bool CommandLineOptions::getSwitch (const std::string& name)
{
    const auto* argument = claim (name);

    // "--flag=" counts as having a value (an empty one) and is refused, just as "--flag=x" is.
    if (argument != nullptr && argument->value)
        refuse (name + " takes no value");

    return argument != nullptr;
}

std::optional<std::string> CommandLineOptions::getText (const std::string& name)
{
    const auto* argument = claim (name);

    if (argument == nullptr)
        return std::nullopt;

    // A bare "--name" and "--name=" are both refused. The name is still claimed, so no
    // unknown-option fault follows for it.
    if (! argument->value || argument->value->empty())
    {
        refuse (name + " needs a value: " + name + "=...");
        return std::nullopt;
    }

    return argument->value;
}

int CommandLineOptions::getInteger (const std::string& name, int fallback, int minimum, int maximum)
{
    return getParsed (name, fallback, minimum, maximum, parseInteger, "a whole number");
}

double CommandLineOptions::getNumber (const std::string& name, double fallback, double minimum, double maximum)
{
    return getParsed (name, fallback, minimum, maximum, parseNumber, "a number");
}

template <typename Number>
Number CommandLineOptions::getParsed (const std::string& name, Number fallback, Number minimum, Number maximum,
                                      std::optional<Number> (*parse) (const std::string&, Number, Number),
                                      const char* kind)
{
    // getText returns nothing both when the option is absent and when it refused it, so both fall
    // back here without a second fault.
    const auto text = getText (name);

    if (! text)
        return fallback;

    const auto value = parse (*text, minimum, maximum);

    if (! value)
    {
        refuse (name + "=" + *text + ": " + kind + " " + rangeText (minimum, maximum) + " is expected");
        return fallback;
    }

    return *value;
}

std::optional<double> CommandLineOptions::parseNumber (const std::string& text, double minimum, double maximum)
{
    // Left to itself, strtod would also skip leading white space and read "nan" or "inf".
    if (text.empty() || ! (text.front() == '-' || text.front() == '.' || std::isdigit ((unsigned char) text.front())))
        return std::nullopt;

    char* end = nullptr;
    // errno is cleared first because strtod only sets it on failure, such as ERANGE for an
    // overflow like "1e999".
    errno = 0;
    const auto value = std::strtod (text.c_str(), &end);

    // The end pointer must reach the end of the text, so "12abc" or "1 " fails. The negated range
    // test also turns down NaN, which "-nan" passes the first-character check to produce.
    if (end != text.c_str() + text.size() || errno != 0 || ! (value >= minimum && value <= maximum))
        return std::nullopt;

    return value;
}

std::optional<int> CommandLineOptions::parseInteger (const std::string& text, int minimum, int maximum)
{
    // Left to itself, strtoll would also skip leading white space and take a '+'.
    if (text.empty() || ! (text.front() == '-' || std::isdigit ((unsigned char) text.front())))
        return std::nullopt;

    char* end = nullptr;
    errno = 0;
    // Reads into long long, so text beyond int's range still parses and then fails the range test
    // instead of wrapping. Base 10 reads "010" as ten, and "0x10" stops at 'x' and fails.
    const auto value = std::strtoll (text.c_str(), &end, 10);

    if (end != text.c_str() + text.size() || errno != 0 || value < minimum || value > maximum)
        return std::nullopt;

    // The cast keeps every bit, because the value already lies between two int bounds.
    return (int) value;
}

void CommandLineOptions::refuse (const std::string& fault)
{
    faults.push_back (fault);
}

std::string CommandLineOptions::getFault() const
{
    // Faults noted by refuse come first, in the order they were noted. Unclaimed arguments are
    // looked at only when there are none.
    if (! faults.empty())
        return faults.front();

    for (const auto& argument : arguments)
        if (! argument.claimed)
            return (argument.name.rfind ("-", 0) == 0 ? "unknown option " : "unexpected argument ") + argument.name;

    return {};
}

std::optional<int> CommandLineOptions::endWithUsage (const std::string& program, const std::string& usage) const
{
    if (wantsHelp())
    {
        std::cout << usage << std::flush;
        return 0;
    }

    const auto fault = getFault();

    if (fault.empty())
        return std::nullopt;

    // Help is checked first, so "-h" given next to a bad option still prints only the usage and
    // gives status 0.
    std::cerr << program << ": " << fault << "\n" << usage << std::flush;
    return 2;
}
