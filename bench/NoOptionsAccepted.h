#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/options/CommandLineOptions.h"

/** For a program the start-up benchmark launches, which takes no options: the status to end with
    for --help or any argument at all, after printing the usage; nothing when it may run. */
inline std::optional<int> statusForAnyOption (const juce::StringArray& parameters, const std::string& program,
                                              const std::string& usage)
{
    std::vector<std::string> arguments;

    for (const auto& argument : parameters)
        arguments.push_back (argument.toStdString());

    return CommandLineOptions (arguments).endWithUsage (program, usage);
}
