// Draws the program's pictures and writes them as PNG files into the resources folder.
// Run by hand after changing a picture: resource-generator <resources folder> [file names...]
// The output is committed, so builds never run this.

#include "Artwork.h"
#include "ButtonIcons.h"
#include "EnginePictures.h"
#include "LetteringFont.h"
#include "tools/options/CommandLineOptions.h"

#include <algorithm>
#include <iostream>

namespace
{
// One output file: its name in the resources folder, its pixel size, whether it keeps an alpha
// channel, and the function that draws it at that size.
struct Picture
{
    const char* fileName;
    int width, height;
    bool withAlpha;
    void (*paint) (juce::Graphics&, int width, int height);
};

// Every picture the generator writes, in the order it writes them; names given on the command line
// must match a fileName here. Two entries can share a drawing function, as close.png and
// cancel_w128.png do.
const Picture pictures[] = {
    { "bkg.png", 1440, 820, false, Artwork::panelBackground },
    { "splash.png", 800, 400, false, Artwork::splash },
    { "icon.png", 1024, 1024, true, Artwork::applicationIcon },
    { "cloud_up_256w.png", 256, 256, true, ButtonIcons::cloudUpload },
    { "cloud_dn_256w.png", 256, 256, true, ButtonIcons::cloudDownload },
    { "dsp1_80.png", 80, 80, true, ButtonIcons::dsp1 },
    { "dsp2_80.png", 80, 80, true, ButtonIcons::dsp2 },
    { "ok.png", 128, 128, true, ButtonIcons::ok },
    { "cancel.png", 128, 128, true, ButtonIcons::cancel },
    { "close.png", 128, 128, true, ButtonIcons::cancelOutline },
    { "upload_w128.png", 128, 128, true, ButtonIcons::upload },
    { "download_w128.png", 128, 128, true, ButtonIcons::download },
    { "delete_w128.png", 128, 128, true, ButtonIcons::trash },
    { "cancel_w128.png", 128, 128, true, ButtonIcons::cancelOutline },
    { "kr4.png", 120, 120, true, EnginePictures::tonewheelOrgan },
    { "far.png", 120, 120, true, EnginePictures::comboOrganF },
    { "vox.png", 120, 119, true, EnginePictures::comboOrganV },
    { "str.png", 120, 120, true, EnginePictures::stringMachine },
    { "pip.png", 120, 120, true, EnginePictures::pipeOrgan },
    { "orc.png", 120, 120, true, EnginePictures::orchestra },
    { "rho.png", 118, 119, true, EnginePictures::tinePiano },
    { "wur.png", 120, 120, true, EnginePictures::reedPiano },
    { "egp.png", 120, 120, true, EnginePictures::electricGrand },
    { "clv.png", 120, 120, true, EnginePictures::clavi },
    { "dx7.png", 120, 120, true, EnginePictures::phaseModulationPiano },
    { "mks.png", 120, 120, true, EnginePictures::rackPiano },
    { "trp.png", 120, 120, true, EnginePictures::brass },
    { "syn.png", 120, 120, true, EnginePictures::analogSynth },
    { "smp.png", 120, 120, true, EnginePictures::samplePlayer },
};

bool writePicture (const Picture& picture, const juce::File& folder)
{
    // A fresh image cleared to all zero (transparent with alpha, black without), drawn at the
    // picture's own size.
    juce::Image image (picture.withAlpha ? juce::Image::ARGB : juce::Image::RGB, picture.width, picture.height, true);
    {
        // The scope ends the drawing before the image is encoded.
        juce::Graphics g (image);
        picture.paint (g, picture.width, picture.height);
    }

    const auto file = folder.getChildFile (picture.fileName);
    // The old file is deleted first, because FileOutputStream appends to an existing file rather
    // than replacing it.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    // This returns false for a file that will not open or an image that does not encode, and the
    // caller reports either one as FAILED.
    return out.openedOk() && png.writeImageToStream (image, out);
}

bool isPictureName (const std::string& name)
{
    // The match on the file name is exact and case-sensitive.
    return std::any_of (std::begin (pictures), std::end (pictures),
                        [&name] (const Picture& picture) { return name == picture.fileName; });
}
} // namespace

int main (int argc, char** argv)
{
    CommandLineOptions options (argc, argv);
    // The first operand is the folder; the rest are picture names.
    const auto operands = options.takeOperands();

    if (operands.empty())
        options.refuse ("no resources folder given");

    juce::StringArray wanted;

    // This starts at 1 to skip the folder; a name that matches no picture is refused.
    for (size_t i = 1; i < operands.size(); ++i)
    {
        if (! isPictureName (operands[i]))
            options.refuse ("no picture is named " + operands[i]);

        wanted.add (juce::String (operands[i]));
    }

    // A status is returned only when the run should end here; without one, drawing goes on.
    if (const auto status = options.endWithUsage ("resource-generator",
                                                  "usage: resource-generator <resources folder> [file names...]\n"
                                                  "Draws the program's pictures (or only those named) into the folder.\n"))
        return *status;

    // Fonts and drawing need the framework's GUI side initialised for the rest of main.
    juce::ScopedJuceInitialiser_GUI juce;

    // Drawn in a stand-in face, a picture would come out wrong without a word: refuse before writing any.
    if (const auto missing = LetteringFonts::describeMissing(); ! missing.isEmpty())
    {
        for (const auto& line : missing)
            std::cerr << "resource-generator: " << line << "\n";

        std::cerr << "resource-generator: no picture written\n";
        return 1;
    }

    // The folder is taken relative to the current directory, unless it is given as an absolute
    // path.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (operands.front()));

    int failures = 0;
    for (const auto& picture : pictures)
    {
        // With no names given, every picture is written.
        if (! wanted.isEmpty() && ! wanted.contains (picture.fileName))
            continue;

        const auto ok = writePicture (picture, folder);
        std::cout << (ok ? "wrote " : "FAILED ") << picture.fileName << "\n";
        // A failure does not stop the remaining pictures; the exit status is 1 if any one of them
        // failed.
        failures += ok ? 0 : 1;
    }

    return failures == 0 ? 0 : 1;
}
