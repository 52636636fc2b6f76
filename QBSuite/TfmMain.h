// The launcher's one window: the user picks two applications, the window
// shows the pair's picture, and "Start Now" starts the pair's sync program
// from the launcher's folder. The mode of the pair shown is read from the
// settings when the window is created and written when it is destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class CxIniUtil;

namespace qb::suite {

constexpr char kSuiteTitle[] = "Torvane Quellbright Suite";
constexpr char kSuiteHelpFile[] = "QBSuite.chm";
constexpr int kClientWidth = 724;
constexpr int kClientHeight = 417;

class TfmMain : public qb::ui::Form {
public:
    // programFolder: where the sync programs, the help file and the
    // fallback settings file lie, ending with '/'; empty: the launcher's own
    // folder.
    explicit TfmMain(QWidget* owner = nullptr, std::string programFolder = {});
    ~TfmMain() override;

    int32_t Mode() const { return m_mode; }
    const std::string& ProgramFolder() const { return m_programFolder; }
    // The settings file in use.
    std::string SettingsFile() const;

    // Sets the two application ids from the mode.
    void ModeToApps();
    // Clears the list and adds the five applications in table order.
    void FillAppList(qb::ui::ComboBox* list);
    // 1: refills Application 2 without Application 1's choice and selects
    // Application 2's; 2: the same the other way round.
    void UpdateAppList(int which);
    // The mode of the two chosen applications, and its picture shown.
    void AppsToMode();
    void RefreshWindow();
    // Starts the mode's program without waiting for it; a program that
    // cannot be started is said in a message box. False then.
    bool StartProgram();

    qb::ui::Panel* pTop;
    qb::ui::Image* imgTop;
    qb::ui::Button* btnHelp;
    qb::ui::Button* btnExit;
    qb::ui::GroupBox* GroupBox1;
    qb::ui::Label* Label1;
    qb::ui::Label* Label2;
    qb::ui::ComboBox* cbApp1;
    qb::ui::ComboBox* cbApp2;
    qb::ui::Image* imgOLPD;
    qb::ui::Image* imgOLGG;
    qb::ui::Image* imgOLACT;
    qb::ui::Image* imgLNOL;
    qb::ui::Image* imgGGPD;
    qb::ui::Image* imgPDACT;
    qb::ui::Image* imgLNGG;
    qb::ui::Image* imgGGACT;
    qb::ui::Image* imgLNPD;
    qb::ui::Image* imgLNACT;
    qb::ui::Button* btnStart;
    qb::ui::LinkLabel* lblHome;

private:
    void FormCreate();
    void FormDestroy();
    void cbApp1Change();
    void cbApp2Change();
    void AppChosen(int which);
    void btnStartClick();
    void btnHelpClick();
    void btnExitClick();
    void imgTopClick();
    void lblHomeClick();
    qb::ui::Image* PictureOfMode(int32_t mode) const;

    std::string m_programFolder;
    std::unique_ptr<CxIniUtil> m_ini;
    int32_t m_mode = 1;
    int32_t m_app1 = 0;
    int32_t m_app2 = 0;
    bool m_refilling = false;
};

// The launcher's run: the window, the message loop (loop gets the window
// once it is shown; the program passes its application's exec), and the
// shut-down that stores the mode. A failure that escapes is shown in a
// message box. Returns 0.
int RunSuite(const std::function<void(TfmMain&)>& loop, const std::string& programFolder = {});

}  // namespace qb::suite
