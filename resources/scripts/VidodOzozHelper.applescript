-- Puts a downloaded update in place of the running application.
-- Arguments, each already quoted as one shell word: the running bundle, the place in the
-- user's Trash that the running bundle moves to, and the new bundle.
-- Answers "OK" (the new bundle stands where the running one stood, the running one lies in
-- the Trash), "UNAUTHORIZED" (no administrator rights were given; nothing was moved) or
-- "ERROR" (nothing was replaced).
on run argv
	if (count of argv) is not 3 then return "ERROR"
	set currentBundle to item 1 of argv
	set trashTarget to item 2 of argv
	set newBundle to item 3 of argv
	-- The running bundle goes back to its place when the new one cannot take it.
	set replaceCommand to "test -d " & currentBundle & " && test -d " & newBundle & ¬
		" && test ! -e " & trashTarget & ¬
		" && mv " & currentBundle & " " & trashTarget & ¬
		" && { mv " & newBundle & " " & currentBundle & " || { mv " & trashTarget & " " & currentBundle & "; exit 1; }; }"
	try
		do shell script replaceCommand with administrator privileges
	on error errorText number errorNumber
		-- Cancelled by the user, or the credentials were refused.
		if errorNumber is in {-128, -60005, -60006, -60007} then return "UNAUTHORIZED"
		return "ERROR"
	end try
	return "OK"
end run
