#pragma once
// The reading steps of each Tweaks sub-page, in the order of the page's table.
#include "logic/reading/readingstep.h"

#include <vector>

namespace logic::reading::steps {

using Table = std::vector<ReadingStep>;

Table finder();
Table dock();
Table safariMail();
Table quickTime();
Table spotlight();
Table login();
Table system();
Table misc();

}  // namespace logic::reading::steps
