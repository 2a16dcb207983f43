/*
 * Drives one simulated module and one editor through a sequence chosen by the fuzz input. Both are
 * built once per process by playOne and reused, so each input first resets them in startFromInput:
 * it disconnects, clears faults, drops what is still queued, then picks a start state. playInput
 * then reads steps until the input runs out, mixing messages from the caller's maker with queued
 * deliveries, ticks and user actions. After every step, checkModel aborts if any list the editor
 * holds outgrows what the module has or announced. applyEverythingDue is the usual way to let
 * replies reach the editor.
 */
#include "fuzz/support/FuzzSession.h"
#include "fuzz/support/FuzzEnvironment.h"

#include "device/protocol/SysExFrame.h"

namespace
{
QuorixSimulator::Options smallSteppedModule()
{
    QuorixSimulator::Options options;
    // Stepped delivery leaves the timing of each queued reply to the steps below.
    options.delivery = QuorixSimulator::Delivery::stepped;
    options.fixture = QuorixFixture::make (3, 6);
    return options;
}

enum class StartState { idle, downloading, downloadDone, connected, refreshingValues, reconnectPending, kMaxValue = reconnectPending };

enum class Step { moduleMessage, nextQueued, everythingDue, ticks, askForFileList, chooseFile, kMaxValue = chooseFile };

void failCheck (const char* what)
{
    std::fprintf (stderr, "Device model check failed: %s\n", what);
    std::abort();
}
} // namespace

FuzzSession::FuzzSession()
    : sim (smallSteppedModule()),
      editor (sim.createBackend(), MainComponent::Startup::manual)
{
    sim.setActiveSensing (false);

    // As in the application, dialogs take the focus and the progress window stacks its modal state
    // with theirs; no OpenGL renderer thread paints.
    access.detachOpenGL();
    editor.addToDesktop (0);
    editor.setVisible (true);
}

void FuzzSession::startFromInput (FuzzedDataProvider& input)
{
    // Disconnecting first means the drained messages below reach no open port.
    editor.disconnect();
    sim.clearFaults();

    // What the last input left on its way goes nowhere now that the ports are closed.
    while (sim.deliverNext())
        ;

    sim.clearReceivedMessages();

    const auto state = input.ConsumeEnum<StartState>();

    if (state == StartState::idle)
        return;

    editor.connect();

    // Delivers and applies up to the chosen number of queued replies one at a time, so the
    // download stops partway; it ends sooner once the queue is empty.
    if (state == StartState::downloading)
    {
        for (auto replies = input.ConsumeIntegralInRange (0, 300); replies > 0 && sim.deliverNext(); --replies)
            access.applyPendingReplies();

        return;
    }

    applyEverythingDue();

    if (state == StartState::downloadDone)
        return;

    access.tick();
    applyEverythingDue();

    if (state == StartState::refreshingValues)
        editor.startValueRefresh (input.ConsumeIntegralInRange (-1, 8), input.ConsumeIntegralInRange (-1, 8));
    else if (state == StartState::reconnectPending)
        access.setSessionState (MainComponent::SessionState::reconnectPending);
}

void FuzzSession::playInput (FuzzedDataProvider& input, const MessageMaker& makeMessage)
{
    // Each pass takes one step; the loop ends only when the input is used up.
    while (input.remaining_bytes() > 0)
    {
        switch (input.ConsumeEnum<Step>())
        {
            case Step::moduleMessage:
                sim.sendFromModule (makeMessage (input));
                applyEverythingDue();
                break;

            case Step::nextQueued:
                // Delivers one queued reply whether or not it is due yet.
                sim.deliverNext();
                access.applyPendingReplies();
                break;

            case Step::everythingDue:
                applyEverythingDue();
                break;

            case Step::ticks:
                for (auto ticks = input.ConsumeIntegralInRange (1, 45); ticks > 0; --ticks)
                    access.tick();
                break;

            case Step::askForFileList:
            {
                static const char* const listButtons[] { "btn_ImportBank", "btn_PresetImport",
                                                         "btn_InstallExpansion", "btn_UninstallExpansion" };
                access.layoutControlChanged (input.PickValueInArray (listButtons), 0.0);
                applyEverythingDue();
                break;
            }

            case Step::chooseFile:
                chooseListedFile (input);
                break;
        }

        checkModel();
    }
}

void FuzzSession::chooseListedFile (FuzzedDataProvider& input)
{
    auto& explorer = access.getFileExplorer();

    // Nothing to choose when no list is shown or no handler waits for a choice.
    if (explorer.items.isEmpty() || ! explorer.onItemChosen)
        return;

    const auto index = input.ConsumeIntegralInRange (0, explorer.items.size() - 1);
    // The handler is moved out and cleared before it is called, so the same choice cannot run
    // twice, and a handler that the call installs is not erased afterwards.
    auto chosen = std::move (explorer.onItemChosen);
    explorer.onItemChosen = nullptr;
    chosen (explorer.items[index]->getText());
    applyEverythingDue();
}

void FuzzSession::checkModel()
{
    constexpr int presetCount = 128, globalCount = 5;

    if (access.presetNames().size() > presetCount || access.presetDescriptions().size() > presetCount)
        failCheck ("more presets than the module has");

    // The announced value is a last index, so the list may hold one more: a last index of 5 allows
    // 6 sounds.
    if (access.soundList().size() > access.getSoundLastIndex() + 1)
        failCheck ("more sounds than the module announced");

    if (access.parameters().size() > access.getParameterLastIndex() + 1)
        failCheck ("more parameters than the module announced");

    if (access.globalValues().size() > globalCount)
        failCheck ("more globals than the module has");
}

FuzzSession::Bytes FuzzSession::framed (const std::vector<juce::uint8>& data)
{
    Bytes message { SysExFrame::start };
    message.insert (message.end(), std::begin (SysExFrame::header), std::end (SysExFrame::header));

    for (const auto byte : data)
        message.push_back ((juce::uint8) (byte & SysExFrame::maxDataByte));

    message.push_back (SysExFrame::end);
    return message;
}

void FuzzSession::applyEverythingDue()
{
    access.applyPendingReplies();

    // Repeats until a pass delivers nothing, so replies that become due while earlier ones are
    // applied are handled as well.
    while (sim.deliverDue() > 0)
        access.applyPendingReplies();
}

void FuzzSession::playOne (const uint8_t* data, size_t size, const MessageMaker& makeMessage)
{
    // Created on the first call and never deleted; the GUI is started before the session because
    // the editor is a component put on the desktop.
    static FuzzSession* const session = []
    {
        FuzzEnvironment::startGui();
        return new FuzzSession();
    }();

    FuzzedDataProvider input (data, size);
    session->startFromInput (input);
    session->playInput (input, makeMessage);
}
