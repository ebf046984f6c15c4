#pragma once
// A public platform header that lets Qt out.
#include <QImage>
