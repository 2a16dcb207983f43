#pragma once

#include <optional>
#include <string>
#include <vector>

/** The command line of a developer tool: "--name=value" options, "--name" switches, operands, and
    "--help" or "-h".

    The tool reads each option it knows, which checks its form and range. An argument that no read
    claimed, an option given twice and a value that did not pass are faults: the tool then shows its
    usage and ends with a non-zero status instead of running with something it did not understand.
*/
class CommandLineOptions
{
public:
    /** The arguments after the program's name. */
    explicit CommandLineOptions (const std::vector<std::string>& arguments);
    CommandLineOptions (int argc, const char* const* argv);

    /** Whether a switch was given; a switch given a value is a fault. */
    bool getSwitch (const std::string& name);

    /** An option's value, or nothing when it is absent; an empty value is a fault. */
    std::optional<std::string> getText (const std::string& name);

    /** An option's whole number, or the fallback when it is absent; anything but a whole number
        from minimum to maximum is a fault. */
    int getInteger (const std::string& name, int fallback, int minimum, int maximum);

    /** An option's number, or the fallback when it is absent; anything but a number from minimum to
        maximum is a fault. */
    double getNumber (const std::string& name, double fallback, double minimum, double maximum);

    /** The arguments that are not options, in order; claims them. */
    std::vector<std::string> takeOperands();

    /** A whole number from minimum to maximum written as it is, with nothing before or after it. */
    static std::optional<int> parseInteger (const std::string& text, int minimum, int maximum);

    /** A number from minimum to maximum written as it is, with nothing before or after it. */
    static std::optional<double> parseNumber (const std::string& text, double minimum, double maximum);

    /** Notes a fault that the tool found itself. */
    void refuse (const std::string& fault);

    /** Once every known option was read: for --help prints the usage and gives status 0; for a fault
        prints it and the usage and gives status 2; nothing when the program may run. */
    std::optional<int> endWithUsage (const std::string& program, const std::string& usage) const;

private:
    /** The first fault, counting every argument that no read claimed; empty when there is none. */
    std::string getFault() const;

    /** An option's value as parse reads it, or the fallback when it is absent; a value parse refuses
        is a fault, described as kind. */
    template <typename Number>
    Number getParsed (const std::string& name, Number fallback, Number minimum, Number maximum,
                      std::optional<Number> (*parse) (const std::string&, Number, Number), const char* kind);

    /** Whether "--help" or "-h" was given. */
    bool wantsHelp() const;

    struct Argument
    {
        std::string name;
        std::optional<std::string> value;
        bool claimed = false;
    };

    /** The first argument of that name, or null when it is absent; claims it and any repeat of it,
        which is a fault. */
    Argument* claim (const std::string& name);

    std::vector<Argument> arguments;
    std::vector<std::string> faults;
};
