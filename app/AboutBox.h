#pragma once

#include <QDialog>
#include <QUrl>

#include "app/SystemInfo.h"

class QLabel;
class QPushButton;

namespace app {

class TAnimatedImage;
class TCreditsPanel;
class TRxLabel;
class TSplashForm;

// The About box: the splash window's product and project texts, the system's version and
// physical memory, a link to the user guide and, behind the animated icon, scrolling credits.
// It is created once at start-up while the splash window exists, fills its labels then and
// never refreshes them; each showing is modal. Its controls carry their form names as object
// names ("ProductName", "WinVer", "FreeMem", "AnimatedImage1", "SecretPanel1", "URLPanel",
// "OKButton", ...).
//
// The credits stay hidden until the pointer moves over the icon, which starts them; a click on
// them, OK or closing the box stops and hides them, so every showing starts without them.
class TAboutBox : public QDialog {
    Q_OBJECT

  public:
    TAboutBox(const TSplashForm& splash, const TSystemFacts& facts, QWidget* parent = nullptr);

    // What the link panel opens: the user guide, an empty URL when it is not to be found.
    QUrl UserGuideUrl() const { return userGuide_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildLabels();
    void FormCreate(const TSplashForm& splash, const TSystemFacts& facts);
    void OpenUserGuide();

    TAnimatedImage* animatedImage_ = nullptr;
    QLabel* productName_ = nullptr;
    QLabel* productVersion_ = nullptr;
    TRxLabel* projectName_ = nullptr;
    QLabel* projectVersion_ = nullptr;
    QLabel* legalNotice_ = nullptr;
    QLabel* winVer_ = nullptr;
    QLabel* freeMem_ = nullptr;
    TCreditsPanel* secretPanel_ = nullptr;
    QLabel* urlPanel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QUrl userGuide_;
};

}  // namespace app
