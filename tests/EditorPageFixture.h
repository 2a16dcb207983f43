#pragma once

#include <gtest/gtest.h>

#include "tests/WidgetTestSupport.h"
#include "tests/support/DownloadedModel.h"
#include "tests/support/MainComponentTestAccess.h"
#include "tools/sim/QuorixSimulator.h"

/** A MainComponent linked to a stepped simulated module whose device model holds a finished
    download of that module; the pages are built by the tests. Every byte the editor sends is in
    the simulator's log (sent()). */
class EditorPageFixture : public ::testing::Test
{
protected:
    using Bytes = QuorixSimulator::Bytes;

    static QuorixSimulator::Options options (int soundCount = QuorixFixture::defaultSoundCount,
                                             int parameterCount = QuorixFixture::defaultParameterCount)
    {
        QuorixSimulator::Options o;
        o.delivery = QuorixSimulator::Delivery::stepped;
        o.fixture = QuorixFixture::make (soundCount, parameterCount);
        return o;
    }

    EditorPageFixture() : EditorPageFixture (options()) {}

    explicit EditorPageFixture (QuorixSimulator::Options o)
        : sim (std::move (o)), editor (sim.createBackend(), MainComponent::Startup::manual), access (editor)
    {
        EXPECT_TRUE (editor.openDevicePorts());
        access.setConnected (true);
        testing_support::loadDownloadedModel (access, sim.getState());
    }

    /** Everything the editor sent to the module so far, after letting async notifications run. */
    std::vector<Bytes> sent()
    {
        WidgetTestSupport::pumpMessages (20);
        std::vector<Bytes> result;

        for (const auto& m : sim.getReceivedMessages (QuorixSimulator::moduleOutput.identifier))
            result.push_back (m.bytes);

        return result;
    }

    juce::Component& panel (const juce::String& tabName)
    {
        auto* p = access.getPluginUI()->tabs->findPanel (tabName);
        EXPECT_NE (p, nullptr) << tabName;
        return *p;
    }

    /** A click on a page button, as the user makes it. */
    static void click (juce::Component& button)
    {
        const auto centre = button.getLocalBounds().getCentre().toFloat();
        button.mouseDown (WidgetTestSupport::clickAt (button, centre));
        button.mouseUp (WidgetTestSupport::clickAt (button, centre));
    }

    static Bytes message (std::initializer_list<juce::uint8> commandAndData)
    {
        Bytes bytes { 0xf0, 0x75, 0x26, 0x10 };
        bytes.insert (bytes.end(), commandAndData);
        bytes.push_back (0xf7);
        return bytes;
    }

    QuorixSimulator sim;
    MainComponent editor;
    MainComponentTestAccess access;
};
