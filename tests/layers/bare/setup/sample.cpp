// What the bare-number check must refuse, one of each.
bool leaves(unsigned char ch) { return ch == 0x1B; }
void refuse(Core& p) { beep(p, 2); }
unsigned char* cell(unsigned char* video, int row, int col) { return video + (row * 80 + col) * 2; }
