#pragma once

#include <QWidget>
#include <vector>

class QStackedWidget;
class QToolButton;

namespace app {

// Pages chosen by tabs that wrap onto further lines when they do not fit the width, so every
// caption stays whole and visible (Qt's tab bar would scroll instead). The tabs and the frame
// round the pages are drawn by the style as a tab widget's are. As in other multi-line tab
// controls, the tabs of a wrapped strip share out each line's width and the selected tab's line
// is the one next to the pages. The pages sit 4 pixels inside the frame.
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
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    class TTabButton;

    void ArrangeTabs();
    QRect FrameRect() const;

    QStackedWidget* pages_;
    std::vector<TTabButton*> tabs_;
    int stripHeight_ = 0;
};

}  // namespace app
