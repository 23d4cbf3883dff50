// The engine's one model lives in static state; the routines that set it up follow.
