#include "app/globalvariables.h"

namespace GlobalVariables {

void initialise() {
  CheckOnlyFirstTime = false;
  TakenLijst = QStringList();
}

void release() {
  // Overwrite the password's characters before the text goes.
  mypassword.fill(QChar(' '));
  mypassword.clear();
  TakenLijst.clear();
  Terminal.reset();
}

}  // namespace GlobalVariables
