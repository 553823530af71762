// Compiles stb_image's BMP decoder once for the package reader.
#define STB_IMAGE_IMPLEMENTATION
#include "package/StbImage.h"
