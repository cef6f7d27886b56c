#include "ui/UiStrings.h"
