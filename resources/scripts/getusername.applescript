-- Answers the login name of the user who runs Velmora.
return short user name of (system info)
