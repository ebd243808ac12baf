// Keeping administrator rights across the questions a job asks before its privileged commands.
#include "privileged/globalfunctions.h"

#include "app/globalvariables.h"
#include "platform/prompts.h"

namespace GlobalFunctions {

bool RenewRights() {
  // The credential sudo cached when the job began may have lapsed while a question waited for
  // its answer. Priming again renews it; a password that sudo now refuses (it was changed) is
  // dropped and asked for once more.
  PrimeSudo();
  if (GlobalVariables::Terminal->errorCode() == 0) return true;
  GlobalVariables::mypassword.clear();
  if (!askForPassword()) return false;
  PrimeSudo();
  return GlobalVariables::Terminal->errorCode() == 0;
}

bool RightsHeld() {
  auto shell = platform::newShell();
  shell->setMode(platform::Shell::Synchronous);
  // -n: never ask; a lapsed credential makes it fail at once.
  shell->execute(QStringLiteral("sudo -n /usr/bin/true"));
  return shell->errorCode() == 0;
}

void ReportLapsedRights() {
  platform::MsgBox(QStringLiteral("Velmora lost its administrator rights before every change was made.") + "\r\r" +
                       QStringLiteral("Some changes were not made. Please try again."),
                   platform::MsgBoxCode::CautionIcon, QStringLiteral("Warning"));
}

}  // namespace GlobalFunctions
