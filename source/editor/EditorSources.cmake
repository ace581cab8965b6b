# Editor sources beyond the window itself; listed here so editor work stays in this folder.
set(SHARDVALE_EDITOR_SOURCES)
