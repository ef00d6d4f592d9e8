// The list of to-do categories, on a thread of its own; its form is UpdateToDoCats.
#pragma once

void BrowseToDoCategories();
