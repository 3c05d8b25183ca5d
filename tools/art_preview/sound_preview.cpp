#include "scene/art/SoundBank.h"
#include <cstdio>
#include <cstdint>
#include <string>
using namespace td;
static void WriteWav(const std::string& path, const AudioClip& c){
  auto pcm=c.ToPcm16(); FILE*f=fopen(path.c_str(),"wb");
  uint32_t data=pcm.size()*2, rate=c.frequency();
  auto w32=[&](uint32_t v){fwrite(&v,4,1,f);}; auto w16=[&](uint16_t v){fwrite(&v,2,1,f);};
  fwrite("RIFF",1,4,f); w32(36+data); fwrite("WAVEfmt ",1,8,f); w32(16); w16(1); w16(1); w32(rate); w32(rate*2); w16(2); w16(16);
  fwrite("data",1,4,f); w32(data); fwrite(pcm.data(),2,pcm.size(),f); fclose(f);
}
int main(int argc,char**argv){ std::string dir=argc>1?argv[1]:".";
  for(int i=16;i<=30;i++){auto c=SoundBank::Clip(i); WriteWav(dir+"/"+c->name+".wav",*c); printf("%d %s %.3f\n",i,c->name.c_str(),c->length());}
  auto m=SoundBank::Music(); WriteWav(dir+"/music.wav",*m); printf("music %.3f\n",m->length());}
