#pragma once
// A pop-up menu. Keys: InitialValue (the items joined by carriage returns), ListIndex (the
// selected item from 0; -1 none), DataSource, DataField. Event: Change, on every change of the
// selected item, by the user or by code. ListIndex may come before InitialValue in a record.

#include "kit/visualcontrol.h"

class QComboBox;

namespace kit {

class PopupMenu : public TextControl, public DataBinding {
  Q_OBJECT
 public:
  PopupMenu();

  static const PropertyTable& classProperties();
  const PropertyTable& properties() const override;
  QStringList eventNames() const override { return {QStringLiteral("Change")}; }

  QString initialValue() const { return initialValue_; }
  void setInitialValue(const QString& items);
  std::int32_t listIndex() const { return listIndex_; }
  void setListIndex(std::int32_t index);

  std::int32_t listCount() const;
  QString list(std::int32_t index) const;  // the text of one item
  QString text() const;                    // the selected item's text; empty for none
  void addRow(const QString& item);
  void removeRow(std::int32_t index);
  void deleteAllRows();

  QComboBox* combo() const;

 private:
  void showIndex();
  void changeIndex(std::int32_t index);

  QString initialValue_;
  std::int32_t listIndex_ = -1;
};

}  // namespace kit
