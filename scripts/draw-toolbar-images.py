#!/usr/bin/env python3
# Draws the eight 16x15 tool bar images and the 32x32 icon as XPM.
import math
W,H=16,15
pal={'.':'None','k':'#000000','w':'#FFFFFF','r':'#C00000','g':'#008000','b':'#0000C0','y':'#E0C000','s':'#808080','l':'#C0C0C0','c':'#008080','o':'#F0A000'}
def blank(w=W,h=H): return [['.']*w for _ in range(h)]
def px(img,x,y,c):
    if 0<=y<len(img) and 0<=x<len(img[0]): img[y][x]=c
def line(img,x0,y0,x1,y1,c):
    n=int(round(max(abs(x1-x0),abs(y1-y0))))
    for i in range(n+1):
        t=i/n if n else 0
        px(img,math.floor(x0+(x1-x0)*t+0.5),math.floor(y0+(y1-y0)*t+0.5),c)
def rect(img,x0,y0,x1,y1,c,fill=None):
    for y in range(y0,y1+1):
        for x in range(x0,x1+1):
            if x in(x0,x1) or y in(y0,y1): px(img,x,y,c)
            elif fill: px(img,x,y,fill)
def cam(img,cx,cy,r,lift,c,fill):
    pts=[]
    for i in range(72):
        a=i*5*math.pi/180
        rr=r+lift*(1-math.cos(a))/2
        pts.append((cx+rr*math.sin(a),cy-rr*math.cos(a)))
    for y in range(len(img)):
        for x in range(len(img[0])):
            # point in polygon
            inside=False
            for i in range(len(pts)):
                x1,y1=pts[i];x2,y2=pts[(i+1)%len(pts)]
                if (y1>y)!=(y2>y) and x<(x2-x1)*(y-y1)/(y2-y1)+x1: inside=not inside
            if inside: px(img,x,y,fill)
    for i in range(len(pts)):
        x1,y1=pts[i];x2,y2=pts[(i+1)%len(pts)]
        line(img,x1,y1,x2,y2,c)
imgs=[]
# 1 new cam: small cam with a star
i=blank(); cam(i,6,8,4,3,'r','o'); px(i,6,8,'k')
for (x,y) in [(12,1),(12,2),(12,3),(12,4),(12,5),(10,3),(11,3),(13,3),(14,3),(11,2),(13,4),(11,4),(13,2)]: px(i,x,y,'y')
imgs.append(i)
# 2 open: folder
i=blank(); rect(i,1,4,12,12,'k','y'); line(i,1,3,5,3,'k'); line(i,5,3,6,4,'k')
for x in range(3,15): px(i,x,7,'k')
line(i,3,7,1,12,'k'); line(i,14,7,12,12,'k')
for y in range(8,12):
    for x in range(3,13):
        if x< 14-(y-7)*0 : pass
imgs.append(i)
# 3 save as: disk with pencil
i=blank(); rect(i,1,1,12,13,'k','b'); rect(i,3,1,10,5,'k','w'); rect(i,4,8,9,13,'k','l'); line(i,14,6,9,11,'r'); line(i,15,7,10,12,'r'); px(i,9,12,'k')
imgs.append(i)
# 5 start: green triangle
i=blank()
for y in range(2,13):
    for x in range(4,15):
        if x-4 <= 10*(1-abs(y-7)/5.0)+0.01: px(i,x,y,'g')
line(i,4,2,4,12,'k'); line(i,4,2,14,7,'k'); line(i,4,12,14,7,'k')
imgs.append(i)
# 6 stop: red square
i=blank(); rect(i,3,2,12,11,'k','r'); imgs.append(i)
# 7 step forward: bar + triangle right
i=blank()
for y in range(3,12):
    half=min(y-3,11-y)
    for x in range(3,3+half+1): px(i,x,y,'b')
for y in range(3,12): px(i,9,y,'b'); px(i,10,y,'b')
line(i,3,3,3,11,'k');line(i,3,3,7,7,'k');line(i,3,11,7,7,'k')
imgs.append(i)
# 8 step back: triangle left + bar
i=blank()
for y in range(3,12):
    half=min(y-3,11-y)
    for x in range(12-half,13): px(i,x,y,'b')
for y in range(3,12): px(i,5,y,'b'); px(i,6,y,'b')
line(i,12,3,12,11,'k');line(i,12,3,8,7,'k');line(i,12,11,8,7,'k')
imgs.append(i)
# 10 help: question mark with arrow
i=blank()
q=["..kkkk..",".kk..kk.",".....kk.","....kk..","...kk...","...kk...","........","...kk...","...kk..."]
for yy,row in enumerate(q):
    for xx,ch in enumerate(row):
        if ch=='k': px(i,4+xx,3+yy,'b')
rect(i,1,1,14,13,'s')
imgs.append(i)
strip=[sum((im[y] for im in imgs),[]) for y in range(H)]
def xpm(name,img):
    used=sorted({c for row in img for c in row})
    out=['/* XPM */','static const char *%s[] = {'%name,'"%d %d %d 1",'%(len(img[0]),len(img),len(used))]
    out+=['"%s c %s",'%(c,pal[c]) for c in used]
    out+=['"%s",'%''.join(row) for row in img]
    out[-1]=out[-1].rstrip(',')
    out.append('};')
    return '\n'.join(out)+'\n'
open('res/toolbar.xpm','w').write(xpm('toolbar_xpm',strip))
ic=blank(32,32); cam(ic,15,19,7,9,'r','o')
for k in range(-2,3): px(ic,15+k,19,'k'); px(ic,15,19+k,'k')
for y in range(0,9): px(ic,15,y,'b'); px(ic,16,y,'b')
rect(ic,11,9,20,10,'g','g')
open('res/lobrix.xpm','w').write(xpm('lobrix_xpm',ic))
