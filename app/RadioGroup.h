#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace app {

// A captioned group of radio buttons laid out in columns (filled column by column, as many rows
// as the longest column needs) with one selected item. Clicked(index) is emitted whenever the
// selected item changes, by the user or through SetItemIndex.
class TRadioGroup : public QGroupBox {
    Q_OBJECT

  public:
    TRadioGroup(const QString& caption, const QStringList& items, int columns, int itemIndex,
                QWidget* parent = nullptr);

    // The selected item, -1 for none.
    int ItemIndex() const;
    // Selects the item; an index that names no item is ignored.
    void SetItemIndex(int index);
    int Count() const;
    QRadioButton* Button(int index) const;

  signals:
    void Clicked(int itemIndex);

  private:
    QButtonGroup* buttons_;
};

}  // namespace app
