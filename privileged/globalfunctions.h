#pragma once
// The shared routines of the privileged side of Velmora: how the administrator password is
// checked and handed to sudo, the application's preference file and remembered password, the
// questions whether Safari, Mail or iTunes should quit, and printing a text.
//
// The privileged-job convention, in this order:
//   1. GlobalVariables::mypassword empty: show PasswordSheet modally within the main window,
//      then App().DoEvents(-1) (askForPassword() does both);
//   2. still empty: the job ends at once, without a message;
//   3. PrimeSudo() (most jobs first set the shared shell's mode to 2);
//   4. the job's command lines, those that need rights beginning with "sudo", each with
//      platform::RunAndWait;
//   5. ForgetSudo() on the shell the job worked on.
// The password reaches sudo only on its standard input (Shell::executeWithInput): never in a
// command line, the environment, an output, a window or a log.
#include "platform/events.h"
#include "platform/shell.h"

#include <QString>

class QPrinter;

namespace GlobalFunctions {

using platform::RunAndWait;

// Authenticates sudo on GlobalVariables::Terminal with whatever mypassword holds (also empty),
// in the mode the caller left it, waiting with `eventWait` (-1, or 5 for some maintenance
// tasks). Exit code and output are not looked at.
void PrimeSudo(int eventWait = -1);
// The "sudo -K" step on `shell`: sudo forgets the cached credential; mypassword stays.
void ForgetSudo(platform::Shell& shell, bool wait = true);

// Validates the password sheet's field; true when accepted (mypassword then holds it).
// Refusals are reported with their messages.
bool TestPassword();
// Silently re-validates mypassword; false empties it.
bool TestPassword1();
// True when the task list holds PMMenuBarColor or CBDisableSpotlightIndexing.
bool CheckIfPasswordNeeded();

// Steps 1 and 2 of the convention: true when a password is known afterwards.
bool askForPassword();

// Right before a job's privileged commands, after a question that may have outlasted sudo's
// cached credential: primes sudo again, asking for the password when sudo refuses the known
// one. False when no accepted password could be had: the job then runs none of them.
bool RenewRights();
// Whether sudo still holds the credential (asks nothing). A job that needed rights checks it
// before it shows its success, since a lapsed credential makes every "sudo" line fail.
bool RightsHeld();
// The message for a run whose privileged commands did not all run.
void ReportLapsedRights();

// The application's preference file and the remembered password. Both always return true.
bool Save_Prefs();
// Returns at once; the remembered password arrives when the keychain answers.
bool Load_Prefs();
// Returns once the remembered password that Load_Prefs looks up is known (or found missing).
void WaitForRememberedPassword();

// Ask once whether to quit Safari, Mail or iTunes before changing one of their settings.
// Each answers true when this call found the application running and the answer kept it
// running ("No"); false when it was not running, was quit, or no check was made.
bool CheckIfSafariIsRunning();
bool CheckIfMailIsRunning();
bool CheckIfitunesIsRunning();

// Prints the output window's text (print dialog, 540 x 720 point blocks).
void PrintText();

// In tweaks/: whether `name` stands in GlobalVariables::TakenLijst.
bool CheckIfSelected(const QString& name);

}  // namespace GlobalFunctions
