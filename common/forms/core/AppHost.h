// What the shared dialogs may ask of the program's main window. A dialog
// gets the settings it edits as pointers in its own small binding struct and
// calls back into the program only through this interface.
#pragma once

namespace qb::core {

class AppHost {
public:
    virtual ~AppHost() = default;
    // The debug-log options dialog, owned by the main window.
    virtual void ShowDebugOptions() = 0;
    // Hands the stored contact field mapping to the connectors.
    virtual void ApplyFieldMapping() = 0;
    // Hands the stored custom labels to the connectors.
    virtual void ApplyCustomLabels() = 0;
    // Hands the custom labels of one side (the side number the custom-label
    // dialog was given) to that side's connector. A program whose labels
    // belong to one side only keeps this default.
    virtual void ApplyCustomLabelsFor(int side) {
        (void)side;
        ApplyCustomLabels();
    }
    // Posts a close request to the main window, so that the program ends
    // through its normal shut-down (settings saved); returns at once.
    virtual void PostCloseRequest() = 0;
};

// The host of the running program (null until the main window sets it).
AppHost* GetAppHost();
void SetAppHost(AppHost* host);

}  // namespace qb::core
