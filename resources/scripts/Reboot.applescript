-- Asks the system to restart the computer.
tell application "System Events" to restart
