#pragma once
// The folder-size survey of the Cleaning section: measures the 25 size categories and writes
// their sizes into the captions of the Cleaning check boxes.
//
// The measuring runs on a worker thread of its own, so the window keeps answering however
// large the folders are. CheckFolderSize lets the event loop run meanwhile (as a command's wait
// does); the worker wakes the loop when it is done, and the captions are written there, on
// the one thread of the window. It returns once a survey that started after the call has
// written its captions. A survey asked for while one runs is run again when that one ends.
namespace GlobalFunctions {

// Runs a survey and waits for its captions; true always.
bool CheckFolderSize();

}  // namespace GlobalFunctions

namespace survey {
// Surveys started and finished so far (tests watch them).
int startedCount();
int finishedCount();
}  // namespace survey
