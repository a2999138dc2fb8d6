/*
 * Registers the report asset with its mesh list as content.
 */
#include "foundation/kit/RuntimeBatchingReport.h"

#include "engine/core/Registration.h"

ENGINE_TYPE(Orvane::Kit::RuntimeBatchingReport, "Orvane.Kit.RuntimeBatchingReport", engine::ConfigAsset,
            FIELD(nonReadableAssets));
