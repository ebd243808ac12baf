#pragma once
// The settings that follow no reader rule: each is a small procedure over its command's
// result, named by its row of the reading steps.
#include "logic/reading/readrules.h"

namespace logic::reading {

// "ls -lo ~/": the box "Show User Library Folders" is checked while the Library line's flags
// column lacks "hidden"; a listing without a Library line, or whose lines naming Library
// disagree (a file name can hold a line end and a made-up line), leaves it as it is.
Reading libraryShownFromListing(const CommandResult& result);

// "mdutil -s -a": "Disable Indexing" is unchecked when any volume reports indexing enabled.
Reading indexingOffFromStatus(const CommandResult& result);

// The menu-extras list: checked while it names the Eject item.
Reading ejectItemFromMenuExtras(const CommandResult& result);

// The per-user launchd overrides: checked while the notification centre agent's own entry
// says "Disabled = 1"; a listing without that agent leaves the box as it is.
Reading notificationsOffFromOverrides(const CommandResult& result);

// The Time Machine size limit: the output when the key is set, else "0".
Reading timeMachineLimitFromResult(const CommandResult& result);

// The window server's environment: CI_NO_BACKGROUND_IMAGE 1 is grey (item 1), 0 is white
// (item 2), anything else transparent (item 0). Other variables play no part.
Reading menuBarColourFromEnvironment(const CommandResult& result);

}  // namespace logic::reading
