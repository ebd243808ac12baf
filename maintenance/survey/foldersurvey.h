#pragma once
// The folder-size survey of the Cleaning section: measures the 25 size categories and writes
// their sizes into the captions of the Cleaning check boxes.
//
// The measuring runs on a worker thread of its own, so the window keeps answering however
// large the folders are; its result comes back to the event loop as a queued call, and the
// captions are written there. CheckFolderSize returns once a survey that started after the
// call has written its captions, letting the event loop run meanwhile (as a command's wait
// does). A survey asked for while one runs is run again when that one ends.
namespace GlobalFunctions {

// Runs a survey and waits for its captions; true always.
bool CheckFolderSize();

}  // namespace GlobalFunctions

namespace survey {
// Surveys started and finished so far (tests watch them).
int startedCount();
int finishedCount();
}  // namespace survey
