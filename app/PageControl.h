#pragma once

#include <QWidget>
#include <vector>

class QStackedWidget;
class QToolButton;

namespace app {

// Pages chosen by flat tab buttons that wrap onto further lines when they do not fit the width,
// so every caption stays whole and visible (Qt's tab bar would scroll instead).
class TPageControl : public QWidget {
    Q_OBJECT

  public:
    explicit TPageControl(QWidget* parent = nullptr);

    void AddPage(QWidget* page, const QString& caption);
    QWidget* ActivePage() const;
    void SetActivePage(QWidget* page);
    // The button that shows `page`, nullptr for a page of another control.
    QToolButton* TabButton(const QWidget* page) const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void ArrangeTabs();

    QStackedWidget* pages_;
    std::vector<QToolButton*> tabs_;
};

}  // namespace app
