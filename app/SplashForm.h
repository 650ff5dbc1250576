#pragma once

#include <QWidget>

class QLabel;

namespace app {

class TRxLabel;

// The window shown while the application starts: product and project names and versions from
// the version strings, the legal notice and the program icon. Its labels carry their form names
// as object names ("ProductName", "ProductVersion", "ProjectName", "ProjectVersion",
// "LegalNotice", ...).
class TSplashForm : public QWidget {
    Q_OBJECT

  public:
    explicit TSplashForm(QWidget* parent = nullptr);

    // The main window builds its caption from the project's name and version; the About box
    // repeats all five texts.
    QString ProductNameText() const;
    QString ProductVersionText() const;
    QString ProjectNameText() const;
    QString ProjectVersionText() const;
    QString LegalNoticeText() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void FormCreate();

    QLabel* programIcon_;
    QLabel* productName_;
    QLabel* productVersion_;
    TRxLabel* projectName_;
    QLabel* projectVersion_;
    QLabel* legalNotice_;
};

}  // namespace app
