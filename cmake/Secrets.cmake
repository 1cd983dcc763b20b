# Build-time secrets. The defaults are the ones the bundled sample game and the
# tests are built with; a real game sets its own. They are never logged.
set(QV_ARCHIVE_PASSWORD "qvSampleArchive2026!" CACHE STRING "Password of the data archive (20 characters)")
set(QV_KEYS_TABLE "7f3a9c21e45b086dd2c4a1f09e37b56c18d4e2a3f6907bc5d9e14a28f3c6b07e1a5d9c3e7f2b4806a1c9e5d3b7f2048c6e1a9d5b3f7e2c40a8d6b1e9f3c5a7e4" CACHE STRING "64-byte table behind the key file, as 128 hex digits")
