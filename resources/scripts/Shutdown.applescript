-- Asks the system to shut the computer down.
tell application "System Events" to shut down
