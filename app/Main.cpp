/*
 * Defines the program's entry point, which creates and runs the application object.
 */
#include "app/QuorixEditorApplication.h"

START_JUCE_APPLICATION (QuorixEditorApplication)
