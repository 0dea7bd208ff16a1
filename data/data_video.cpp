/*
 * Copies a video's fields, loading the slime into a freshly reset record so that no old recipe
 * values remain.
 */
#include "data/data_video.h"

#include "data/load_and_save.h"
#include "data/save_record_class.h"

void Data_Video::CopyFrom(const Data_Video& from) {
    Shape = from.Shape;
    Slime = Data_Slime();
    LoadAndSave::LoadFrom(Slime, from.Slime);
    Speed = from.Speed;
    Frames = from.Frames;
    ScreenshotData = from.ScreenshotData;
}

PLUMBIX_SAVE_RECORD(Data_Video)
